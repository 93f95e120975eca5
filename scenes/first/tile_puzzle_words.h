// Story words of the colour-tile puzzle (scene 118).
#pragma once
#define STORY_WORDS_FILE "scenes/first/tile_puzzle.words"
#include "state/declare_story_words.h"
