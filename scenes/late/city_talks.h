// The conversations the city scenes start: JESSICA's remarks and Gowddeln's tree.
#pragma once
#include "items/conversation_trees_words.h"
#include "items/gowddeln_conversation_words.h"
#include "items/jessica_conversation_words.h"
