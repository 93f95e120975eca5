// Story words of the first chapter: robot room.
#pragma once
#define STORY_WORDS_FILE "scenes/first/robot_room.words"
#include "state/declare_story_words.h"
