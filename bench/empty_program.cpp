// The start-up floor: a program that returns at once, linked with the same
// libraries as a game, so that its run is the cost of exec and of loading
// and relocating those libraries.
int main() { return 0; }
