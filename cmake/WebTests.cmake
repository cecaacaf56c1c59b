# Filled in with the web unit tests.
