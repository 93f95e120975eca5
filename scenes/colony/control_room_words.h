// Story words of the control room (scene 302).
#pragma once
#define STORY_WORDS_FILE "scenes/colony/control_room.words"
#include "state/declare_story_words.h"
