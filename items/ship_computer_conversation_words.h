// Story words of the ship computer's conversation.
#pragma once
#define STORY_WORDS_FILE "items/ship_computer_conversation.words"
#include "state/declare_story_words.h"
