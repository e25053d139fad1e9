// document entry
