// Story words of the gadget close-ups other than the memorizer.
#pragma once
#define STORY_WORDS_FILE "items/gadget_closeups.words"
#include "state/declare_story_words.h"
