// Story words of SLASH's conversation.
#pragma once
#define STORY_WORDS_FILE "items/slash_conversation.words"
#include "state/declare_story_words.h"
