"""The balance lab: many headless games under chosen remote values and player
models, read into one table and a report."""
