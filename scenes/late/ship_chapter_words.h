// Story words of the ship chapter's state.
#pragma once
#define STORY_WORDS_FILE "scenes/late/ship_chapter.words"
#include "state/declare_story_words.h"
