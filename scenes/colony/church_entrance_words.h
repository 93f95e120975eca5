// Story words of the church entrance.
#pragma once
#define STORY_WORDS_FILE "scenes/colony/church_entrance.words"
#include "state/declare_story_words.h"
