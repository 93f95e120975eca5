// Story words of the first chapter: vent maze.
#pragma once
#define STORY_WORDS_FILE "scenes/first/vent_maze.words"
#include "state/declare_story_words.h"
