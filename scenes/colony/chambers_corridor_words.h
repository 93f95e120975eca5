// Story words of the chambers corridor (scene 350).
#pragma once
#define STORY_WORDS_FILE "scenes/colony/chambers_corridor.words"
#include "state/declare_story_words.h"
