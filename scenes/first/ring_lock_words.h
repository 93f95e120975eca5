// Story words of the ring-lock close-up.
#pragma once
#define STORY_WORDS_FILE "scenes/first/ring_lock.words"
#include "state/declare_story_words.h"
