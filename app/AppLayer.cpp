// The executable: command line, autopilot and the game loop.
