// Story words of the blackjack table.
#pragma once
#define STORY_WORDS_FILE "scenes/colony/blackjack_table.words"
#include "state/declare_story_words.h"
