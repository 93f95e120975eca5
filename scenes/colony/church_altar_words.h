// Story words of the church altar.
#pragma once
#define STORY_WORDS_FILE "scenes/colony/church_altar.words"
#include "state/declare_story_words.h"
