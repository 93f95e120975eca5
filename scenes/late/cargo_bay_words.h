// Story words of the cargo bay (scene 502).
#pragma once
#define STORY_WORDS_FILE "scenes/late/cargo_bay.words"
#include "state/declare_story_words.h"
