// Story words of the church area.
#pragma once
#define STORY_WORDS_FILE "scenes/colony/church_area.words"
#include "state/declare_story_words.h"
