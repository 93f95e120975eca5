// Story words of the three-sensor door room (scene 113).
#pragma once
#define STORY_WORDS_FILE "scenes/first/sensor_door.words"
#include "state/declare_story_words.h"
