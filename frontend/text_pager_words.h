// Story words of the text pager.
#pragma once
#define STORY_WORDS_FILE "frontend/text_pager.words"
#include "state/declare_story_words.h"
