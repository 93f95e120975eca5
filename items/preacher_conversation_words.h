// Story words of the PREACHER's conversation.
#pragma once
#define STORY_WORDS_FILE "items/preacher_conversation.words"
#include "state/declare_story_words.h"
