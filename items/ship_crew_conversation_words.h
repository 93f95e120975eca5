// Story words of the ship crew's conversation.
#pragma once
#define STORY_WORDS_FILE "items/ship_crew_conversation.words"
#include "state/declare_story_words.h"
