// Story words of the medical console (scene 151).
#pragma once
#define STORY_WORDS_FILE "scenes/first/med_console.words"
#include "state/declare_story_words.h"
