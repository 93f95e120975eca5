// Story words of the first chapter: robot console.
#pragma once
#define STORY_WORDS_FILE "scenes/first/robot_console.words"
#include "state/declare_story_words.h"
