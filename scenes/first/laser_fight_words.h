// Story words of the laser fight.
#pragma once
#define STORY_WORDS_FILE "scenes/first/laser_fight.words"
#include "state/declare_story_words.h"
