// Story words of scenes/late/walled_ledge.words.
#pragma once
#define STORY_WORDS_FILE "scenes/late/walled_ledge.words"
#include "state/declare_story_words.h"
