// Story words of the HACKER's conversation.
#pragma once
#define STORY_WORDS_FILE "items/hacker_conversation.words"
#include "state/declare_story_words.h"
