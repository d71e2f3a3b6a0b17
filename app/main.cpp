// Brimble: starts the game in a window or headless.
int main() { return 0; }
