// Story words of the secret door (scene 325).
#pragma once
#define STORY_WORDS_FILE "scenes/colony/secret_door.words"
#include "state/declare_story_words.h"
