// Story words of SEBASTIAN's conversation.
#pragma once
#define STORY_WORDS_FILE "items/sebastian_conversation.words"
#include "state/declare_story_words.h"
