// Story words of the RIPPER's conversation.
#pragma once
#define STORY_WORDS_FILE "items/ripper_conversation.words"
#include "state/declare_story_words.h"
