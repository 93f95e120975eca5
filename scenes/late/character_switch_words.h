// Story words of the ship chapter's character switch.
#pragma once
#define STORY_WORDS_FILE "scenes/late/character_switch.words"
#include "state/declare_story_words.h"
