// Story words of RITA's conversation.
#pragma once
#define STORY_WORDS_FILE "items/rita_conversation.words"
#include "state/declare_story_words.h"
