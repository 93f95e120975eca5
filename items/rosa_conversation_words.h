// Story words of ROSA's conversation.
#pragma once
#define STORY_WORDS_FILE "items/rosa_conversation.words"
#include "state/declare_story_words.h"
