// Story words of MARSHALL's office (scene 318).
#pragma once
#define STORY_WORDS_FILE "scenes/colony/office.words"
#include "state/declare_story_words.h"
