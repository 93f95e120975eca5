// Story words of Gowddeln's conversation.
#pragma once
#define STORY_WORDS_FILE "items/gowddeln_conversation.words"
#include "state/declare_story_words.h"
