// Story words of the ship computer's screen (scene 515).
#pragma once
#define STORY_WORDS_FILE "scenes/late/ship_computer.words"
#include "state/declare_story_words.h"
