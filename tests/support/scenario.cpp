// Scenario harness (being written).
