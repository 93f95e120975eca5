// Story words of MIKE SHIFFER's conversation.
#pragma once
#define STORY_WORDS_FILE "items/mike_conversation.words"
#include "state/declare_story_words.h"
