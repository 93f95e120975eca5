// Story words of MARSHALL's conversation.
#pragma once
#define STORY_WORDS_FILE "items/marshall_conversation.words"
#include "state/declare_story_words.h"
