// The game layer: its components live in foundation/, flight/, menu/ and ads/.
