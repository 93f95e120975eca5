// Story words of the insert-disc screen.
#pragma once
#define STORY_WORDS_FILE "frontend/insert_disc.words"
#include "state/declare_story_words.h"
