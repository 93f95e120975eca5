// Story words of the actors and walking.
#pragma once
#define STORY_WORDS_FILE "runtime/actors.words"
#include "state/declare_story_words.h"
