// Story words of the laser-fight door (scene 108).
#pragma once
#define STORY_WORDS_FILE "scenes/first/laser_door.words"
#include "state/declare_story_words.h"
