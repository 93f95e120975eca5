// Story words of JAKE's conversation.
#pragma once
#define STORY_WORDS_FILE "items/jake_conversation.words"
#include "state/declare_story_words.h"
