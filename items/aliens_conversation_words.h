// Story words of the aliens' conversation.
#pragma once
#define STORY_WORDS_FILE "items/aliens_conversation.words"
#include "state/declare_story_words.h"
