// Story words of the tunnel door.
#pragma once
#define STORY_WORDS_FILE "scenes/colony/tunnel_door.words"
#include "state/declare_story_words.h"
