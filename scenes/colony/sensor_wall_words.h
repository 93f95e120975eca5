// Story words of the sensor wall.
#pragma once
#define STORY_WORDS_FILE "scenes/colony/sensor_wall.words"
#include "state/declare_story_words.h"
