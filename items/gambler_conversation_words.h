// Story words of GAMBLER's conversation.
#pragma once
#define STORY_WORDS_FILE "items/gambler_conversation.words"
#include "state/declare_story_words.h"
