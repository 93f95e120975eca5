// Story words of the corridor (scene 519).
#pragma once
#define STORY_WORDS_FILE "scenes/late/ship_corridor.words"
#include "state/declare_story_words.h"
