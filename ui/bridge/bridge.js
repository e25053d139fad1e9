// host bridge
