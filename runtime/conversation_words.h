// Story words of the conversation machinery.
#pragma once
#define STORY_WORDS_FILE "runtime/conversation.words"
#include "state/declare_story_words.h"
