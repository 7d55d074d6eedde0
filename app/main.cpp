#include "engine/core/World.h"
int main() { engine::World w; w.Step(0.016f); }
