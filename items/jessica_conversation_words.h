// Story words of jessica conversation.
#pragma once
#define STORY_WORDS_FILE "items/jessica_conversation.words"
#include "state/declare_story_words.h"
