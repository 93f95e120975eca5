// Story words of the landing bay and the hangar (scenes 154 and 155).
#pragma once
#define STORY_WORDS_FILE "scenes/first/hangar.words"
#include "state/declare_story_words.h"
