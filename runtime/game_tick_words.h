// Story words of the game tick.
#pragma once
#define STORY_WORDS_FILE "runtime/game_tick.words"
#include "state/declare_story_words.h"
