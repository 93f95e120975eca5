// Story words of WEBBER's (the professor's) conversation.
#pragma once
#define STORY_WORDS_FILE "items/professor_conversation.words"
#include "state/declare_story_words.h"
