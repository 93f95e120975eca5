// Story words of the sphere hall and the broadcast (scenes 114, 115 and 117).
#pragma once
#define STORY_WORDS_FILE "scenes/first/sphere_hall.words"
#include "state/declare_story_words.h"
