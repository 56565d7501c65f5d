// The pull-down menu engine (being written).
